/*
 * Exports the module's CLAP entry. Its init always succeeds and its deinit does nothing.
 * get_factory yields a factory only for the plug-in factory id, and that factory is always the
 * module-thread one.
 */
#include "SkelvaneClapFactory.h"

#include <cstring>

extern "C" SKELVANE_CLAP_EXPORT const clap_plugin_entry_t clap_entry {
    CLAP_VERSION_INIT,
    [] (const char*) { return true; },
    [] {},
    [] (const char* factoryId) -> const void*
    {
        if (factoryId == nullptr || std::strcmp (factoryId, CLAP_PLUGIN_FACTORY_ID) != 0)
            return nullptr;

        return &getSkelvaneClapFactory (ClapMessageLoop::moduleThread);
    }
};
