#pragma once

#include <cstdint>

/** The numeric id under which a host stores a parameter: the 31-bit string hash of the
    parameter's string ID. The framework's VST3 client derives its parameter ids the same way,
    so one parameter has the same number in both modules, and the number can never change as
    long as the string ID does not. Parameter IDs are ASCII.

    Hosts save these numbers in their projects: changing this function breaks every saved
    session.
*/
constexpr uint32_t clapParameterIdFor (const char* parameterId) noexcept
{
    uint32_t hash = 0;

    for (; *parameterId != 0; ++parameterId)
        hash = 31u * hash + static_cast<uint8_t> (*parameterId);

    return hash & 0x7fffffffu;
}
