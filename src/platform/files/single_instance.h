// One running instance per user: a lock file held with flock for the life of
// the process. The lock dies with the process, so a crashed instance never
// blocks the next start.
#pragma once

#include <string>

// The lock file: $XDG_RUNTIME_DIR/quorvale.lock when that variable names an
// absolute folder, else /tmp/quorvale-<uid>.lock.
std::string SingleInstanceLockPath();

// Takes the lock; false when another live process holds it. True again when
// this process holds it already. When the lock file cannot be opened at all
// (no such folder, a symbolic link in its place) the program is not stopped:
// true, without protection against a second instance.
bool AcquireSingleInstanceLock();

// Lets the lock go (for tests; a running program keeps it until it ends).
void ReleaseSingleInstanceLock();
