#!/usr/bin/env bash
# Runs a command with the user's single-instance lock places of a test's
# own: in a mount namespace of its own, /run/user and /tmp/quorvale-UID are
# folders under WORK, so that the programs one test starts meet each other's
# lock and never that of another test or of a Quorvale the user runs.
#
#   own_lock_places.sh WORK COMMAND [ARGUMENT...]
#
# Needs mount namespaces (root, or unprivileged user namespaces); exits 77
# (skipped) when the machine allows neither.
set -euo pipefail

work=$1
shift
uid=$(id -u)
mkdir -p "$work/lock-places/run/user/$uid" "$work/lock-places/tmp"
chmod 0755 "$work/lock-places/run" "$work/lock-places/run/user"
chmod 0700 "$work/lock-places/run/user/$uid" "$work/lock-places/tmp"
# The mount point of our own folder, made as the program would make it.
mkdir -p -m 0700 "/tmp/quorvale-$uid" 2>/dev/null || true

inside='set -e
work=$1 uid=$2
shift 2
if [ -d /run/user ]; then
  mount --bind "$work/lock-places/run/user" /run/user
else
  mount --bind "$work/lock-places/run" /run
fi
mount --bind "$work/lock-places/tmp" "/tmp/quorvale-$uid"
exec "$@"'

if [ "$uid" -eq 0 ]; then
  namespace=(unshare --mount --propagation private)
else
  namespace=(unshare --user --map-current-user --mount --propagation private)
fi
if ! "${namespace[@]}" true 2>/dev/null; then
  echo "SKIP: no mount namespace can be made here (needed to give the test a lock of its own)"
  exit 77
fi
exec "${namespace[@]}" bash -c "$inside" own_lock_places "$work" "$uid" "$@"
