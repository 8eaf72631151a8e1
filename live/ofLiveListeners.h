// ofLiveRemoveListeners: takes out of the core events every listener whose
// code lies in a module that is about to be unloaded (a listener is a Poco
// delegate object; its virtual table says whose code it is). Touches ofEvents.
#pragma once

class ofLiveModule;

// Removes them; returns how many there were. Call on the drawing thread,
// with the module still loaded.
int ofLiveRemoveListeners(const ofLiveModule& module);

// How many listeners the module has on the core events now.
int ofLiveCountListeners(const ofLiveModule& module);
