/*
 * Keeps the options dialog's value rules: flag ranges, when OK may confirm, reading the count
 * field, and stepping it.
 */
#include "app/OptionsExchange.h"

#include "content/OptionFile.h"
#include "platform/Services.h"
#include "platform/Sjis.h"

#include <algorithm>

bool FlagShowsChecked(int& flag)
{
    // An out-of-range flag is written back as 0.
    if (flag < 0 || flag > 2)
        flag = 0;
    return flag != 0;
}

int FlagFromChecked(bool checked)
{
    return checked ? 1 : 0;
}

bool CanConfirmOptions(int notepad, int browser, int printer)
{
    return notepad || browser || printer;
}

bool ExchangeCountField(std::string_view fieldSjis, int& count)
{
    const CCountField field = ReadCountField(fieldSjis);
    // The count takes any number read, even when the field then fails.
    if (field.number)
        count = *field.number;
    if (field.failureUtf8) {
        ShowMessage(ToSjis(field.failureUtf8), MessageIcon::Exclamation);
        return false;
    }
    return true;
}

int SpinStepFrom(std::string_view fieldSjis, int delta, int lower, int upper)
{
    const std::optional<int> value = ReadLeadingInt(fieldSjis);
    // With lower 1 and upper 50: no number gives 1, 70 gives 50, 10 with delta 1 gives 11, and 50
    // with delta 1 clamps to 50.
    if (!value || *value < lower)
        return lower;
    if (*value > upper)
        return upper;
    return std::clamp(*value + delta, lower, upper);
}
