#pragma once

#include <QString>
#include <string>

// The application title, the caption of the main window and of every message box.
QString AppTitle();

// The core keeps its texts in Shift-JIS; Qt wants Unicode.
QString QtFromSjis(const std::string& sjis);

// A button's caption that shows `text` as it is: an '&' in an address marks no access key.
QString PlainButtonText(QString text);
std::string SjisFromQt(const QString& text);
