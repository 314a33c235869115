/*
 * Writes text to a hidden temporary file beside the target and then moves it over the target;
 * fails when the parent directory is missing.
 */
namespace juce
{
namespace zenko
{

bool SafeFileWriter::replaceWithText (const File& target, const String& text)
{
    if (! target.getParentDirectory().isDirectory())
        return false;

    TemporaryFile temp (target, TemporaryFile::useHiddenFile);

    if (! temp.getFile().replaceWithText (text, false, false, "\r\n"))
        return false;

    return temp.overwriteTargetFileWithTemporary();
}

} // namespace zenko
} // namespace juce
