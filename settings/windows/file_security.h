#pragma once

#include "settings/windows/handle.h"

namespace settings::windows {

// Gives the new file `to` what Windows keeps about the old file `from` beside its bytes: its
// attributes (hidden, system, archive...) and its security descriptor: the access list always,
// the owner and the group where this user may give them. True when the new file then has the
// old one's attributes, owner and access list; false where it cannot have them (the owner is
// another user, say), and the old file must then be rewritten in place.
bool copyAccess(const Handle &from, const Handle &to);

} // namespace settings::windows
