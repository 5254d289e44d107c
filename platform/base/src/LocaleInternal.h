// What the date parser and the variant conversions need of the locale data
// beyond the public calls. Private to the library.
#pragma once

#include "base/Locale.h"

#include <memory>

namespace base_locale {

// The order of day, month and year in a date picture, as LOCALE_IDATE has it:
// 0 month-day-year, 1 day-month-year, 2 year-month-day.
int dateOrderOf(const CString& picture);

// The record an LCID names; the user locale when the LCID has no data of its
// own, for callers (the variant conversions) that have no way to fail on it.
std::shared_ptr<const LocaleSettings> settingsOrUser(LCID lcid);

} // namespace base_locale
