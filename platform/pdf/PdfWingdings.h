#pragma once

// True for the codes a Wingdings text holds: 0x20 to 0xFF, and U+F020 to U+F0FF where symbol
// fonts also list them.
bool IsWingdingsCode(char32_t c);

// The Unicode character of a Wingdings code; 0 for anything else and for the two codes Unicode
// has no character for (0x7F and the flag at 0xFF).
char32_t WingdingsToUnicode(char32_t code);
