// Shutdown hooks: functions a part of the runtime registers when it starts a
// back-end, run by the exit sequence (ofExitCallback) before the
// application's exit, in the order they were registered.
#pragma once

// Adds hook once (adding it again does nothing). Room for 16 hooks; a 17th
// is refused with an error in the log.
void ofAddShutdownHook(void (*hook)());

// Runs every registered hook in order; they stay registered, so each must do
// nothing when its back-end is already shut.
void ofRunShutdownHooks();
