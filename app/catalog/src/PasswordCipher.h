// Passwords at rest in the catalog.
//
// The catalog file travels: users copy it, back it up, import servers from a
// colleague's. So a password is never stored as it was typed: it is sealed
// with authenticated encryption (libsodium's secret box) under a random key
// of this user's own, kept in the user's configuration folder:
//
//   $OSTREL_CONFIG_DIR/catalog.key, else $XDG_CONFIG_HOME/ostrel/catalog.key,
//   else ~/.config/ostrel/catalog.key
//
// The key file (32 random bytes, mode 0600, in a folder made with mode 0700)
// is made the first time a password is sealed; the program carries no key of
// its own. A sealed value is text: a marker followed by the nonce and the
// sealed bytes in base64, so it fits the text column the password always had.
//
// Reading is forgiving, writing is not: a value without the marker (a
// catalog from before sealing, or one filled by hand) is taken as the
// password itself; a sealed value that does not open under this user's key
// (a catalog from another machine) reads as an empty password, which the
// program answers by asking. Sealing fails rather than store a password in
// the clear when no key can be had.
#pragma once

#include "base/String.h"

namespace catalog_detail {

// The folder of the user's own files (see above), without a trailing '/'.
CString UserConfigFolder();

// The sealed form of a password; an empty password stays empty, as there is
// nothing to hide. FALSE, with the reason in strError, when no key can be
// read or made.
BOOL SealPassword(const CString& strPassword, CString& strSealed, CString& strError);

// The password that a stored value stands for (see above).
CString UnsealPassword(const CString& strStored);

// Whether a stored value is in the sealed form.
BOOL IsSealedPassword(const CString& strStored);

} // namespace catalog_detail
