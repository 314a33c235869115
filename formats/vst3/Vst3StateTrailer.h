#pragma once

namespace skelvane::vst3
{

/** Whether a state handed to the VST3 module carries a damaged framework section.

    The framework's VST3 client appends a section of its own to every state it saves:

        [plug-in state] [int64 0] [private data] [int64 size of the private data] "JUCEPrivateData"

    where the private data is a small value tree of simple properties (the host-side bypass).
    The client in framework 7.0.5 takes the stored size on trust: a size larger than the data
    makes it read before the start of the buffer and hand our processor a length far beyond
    its end, and a tree with absurd counts in it makes the framework's tree reader allocate or
    loop without bound. A damaged project file would take the whole host down.

    True when the data ends with the marker but the section does not hold together: the size
    does not fit, the zero before the private data is missing, or the private data is not a
    tree the framework could have written. Data without the marker is not ours to judge (false).
*/
bool hasDamagedPrivateDataTrailer (const void* data, int sizeInBytes) noexcept;

} // namespace skelvane::vst3
