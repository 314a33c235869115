#pragma once

#include "ClapProcessorAdapter.h"

/** The descriptor of our one plug-in. */
const clap_plugin_descriptor_t& getSkelvaneClapDescriptor();

/** The plug-in factory: it lists the one descriptor and makes adapters whose message loop runs
    as given. The module hands out the moduleThread one; a program that links the adapter
    directly and runs the framework's message loop itself uses the hostThread one. */
const clap_plugin_factory_t& getSkelvaneClapFactory (ClapMessageLoop);
