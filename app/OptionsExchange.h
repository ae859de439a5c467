#pragma once

#include <string_view>

// The four values the options dialog edits, and the rules every edition's dialog keeps when it
// moves them to its controls and back.
struct COptionValues {
    int nCount = 0;
    int bNotepad = 0;
    int bBrowser = 0;
    int bPrinter = 0;
};

// Whether a flag shows its box checked: 1 and 2 do. A value outside 0 to 2 counts as 0 and is
// stored so.
bool FlagShowsChecked(int& flag);
int FlagFromChecked(bool checked);

// OK confirms only options that show the result in some form.
bool CanConfirmOptions(int notepad, int browser, int printer);

// Reads the count field as OK reads it: `count` takes the number the field starts with, if any. When
// that is no count a player may choose, the player is told why and false is returned.
bool ExchangeCountField(std::string_view fieldSjis, int& count);

// Where the spin arrows take the count in a field: one step within lower to upper, or the nearer end
// when the field holds no number or one outside the range.
int SpinStepFrom(std::string_view fieldSjis, int delta, int lower, int upper);
