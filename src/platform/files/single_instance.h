// One running instance per user: a lock file held with flock for the life of
// the process. The lock dies with the process, so a crashed instance never
// blocks the next start.
//
// The lock lives in a folder only this user can reach, so that nobody else
// can take it first: $XDG_RUNTIME_DIR when that names an absolute folder of
// this user closed to everyone else (as the XDG base directory rules demand)
// and the lock file can be made there; else a folder of our own,
// /tmp/quorvale-<uid>, made with mode 0700 and used only while it is a real
// folder (not a link) of this user with no access for group or others.
#pragma once

#include <string>

struct LockOutcome {
  enum class State { Held, HeldElsewhere, NoSafePlace };
  State state = State::NoSafePlace;
  std::string path;     // the lock file used (or the one that could not be used)
  std::string problem;  // NoSafePlace: why, in words following the path ("belongs to another user")
  explicit operator bool() const { return state == State::Held; }
};

// The lock file to use first: $XDG_RUNTIME_DIR/quorvale.lock when that folder
// qualifies, else /tmp/quorvale-<uid>/quorvale.lock.
std::string SingleInstanceLockPath();

// Takes the lock: Held (also when this process holds it already),
// HeldElsewhere when another live process holds it, NoSafePlace when no
// folder fit to hold it exists (the program must then not start unguarded).
LockOutcome AcquireSingleInstanceLock();

// Lets the lock go (for tests; a running program keeps it until it ends).
void ReleaseSingleInstanceLock();
