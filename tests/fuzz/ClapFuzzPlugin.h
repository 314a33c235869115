#pragma once

#include "FuzzSupport.h"

#include <SkelvaneClapFactory.h>

namespace skelvane::fuzz
{

/** One instance of the CLAP adapter for a whole run, made through its factory by a host that
    offers no extensions, initialised on the framework's message thread (this one). */
struct ClapFuzzPlugin
{
    ClapFuzzPlugin()
    {
        host.clap_version = CLAP_VERSION_INIT;
        host.name = "fuzz";
        host.vendor = host.url = host.version = "";
        host.get_extension = [] (const clap_host_t*, const char*) -> const void* { return nullptr; };
        host.request_restart = host.request_process = host.request_callback = [] (const clap_host_t*) {};

        const auto& factory = getSkelvaneClapFactory (ClapMessageLoop::hostThread);
        plugin = factory.create_plugin (&factory, &host, getSkelvaneClapDescriptor().id);
        FUZZ_CHECK (plugin != nullptr && plugin->init (plugin));

        params = static_cast<const clap_plugin_params_t*> (plugin->get_extension (plugin, CLAP_EXT_PARAMS));
        state = static_cast<const clap_plugin_state_t*> (plugin->get_extension (plugin, CLAP_EXT_STATE));
        FUZZ_CHECK (params != nullptr && state != nullptr);
    }

    /** Every parameter's plain value, in host order. */
    std::vector<double> values() const
    {
        std::vector<double> result;

        for (uint32_t i = 0; i < params->count (plugin); ++i)
        {
            clap_param_info_t info {};
            double value = 0.0;
            FUZZ_CHECK (params->get_info (plugin, i, &info) && params->get_value (plugin, info.id, &value));
            result.push_back (value);
        }

        return result;
    }

    clap_host_t host {};
    const clap_plugin_t* plugin = nullptr;
    const clap_plugin_params_t* params = nullptr;
    const clap_plugin_state_t* state = nullptr;
};

} // namespace skelvane::fuzz
