// One running instance per user: a lock file held with flock for the life of
// the process. The lock dies with the process, so a crashed instance never
// blocks the next start.
//
// Where the lock lives follows from the user alone, never from the
// environment of one start (two starts, one with XDG_RUNTIME_DIR and one
// without, must meet the same lock). The user's places, each used only while
// it is a real folder (not a link) of this user with no access for group or
// others, so that nobody else can take the lock first:
//   - /run/user/<uid>, the user's runtime folder (the login manager makes
//     it at the first login and removes it after the last), when it is there;
//   - /tmp/quorvale-<uid>, a folder of our own, made with mode 0700.
// A start takes the lock in every place that qualifies and runs only when it
// holds at least one and nobody else holds any: an instance started while the
// runtime folder was there (or not) is found after it went (or came).
#pragma once

#include <string>

struct LockOutcome {
  enum class State { Held, HeldElsewhere, NoSafePlace };
  State state = State::NoSafePlace;
  std::string path;     // the lock file used first (or held elsewhere, or the place that could not be used)
  std::string problem;  // NoSafePlace: why, in words following the path ("belongs to another user")
  explicit operator bool() const { return state == State::Held; }
};

// The user's lock files, in the order they are taken: the runtime folder's
// (whether or not it is there now), then our own folder's under /tmp.
std::string RuntimeLockPath();
std::string OwnFolderLockPath();

// Takes the lock: Held (also when this process holds it already),
// HeldElsewhere when another live process holds it in any place, NoSafePlace
// when no place fit to hold it exists (the program must then not start
// unguarded).
LockOutcome AcquireSingleInstanceLock();

// Lets the lock go (for tests; a running program keeps it until it ends).
void ReleaseSingleInstanceLock();

// Tests give each program a lock of its own: with a folder named, the lock
// lives there alone; an empty name gives the user's places back.
void UseSingleInstanceFolder(const std::string& folder);
