#pragma once

#include <QString>
#include <string>

// The application title, the caption of the main window and of every message box.
QString AppTitle();

// The core keeps its texts in Shift-JIS; Qt wants Unicode.
QString QtFromSjis(const std::string& sjis);
std::string SjisFromQt(const QString& text);
