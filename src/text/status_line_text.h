// The text of a status line that the program adds to the page: room for two
// of the page's lines, as the page breaks a long one at a word onto the next
// line (display/status_page.h) rather than cut it.
#pragma once

#include "text/fixed_text.h"

using StatusLineText = FixedText<160>;
