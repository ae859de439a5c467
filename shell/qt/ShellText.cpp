/*
 * Gives the window title and converts texts between the core's Shift-JIS strings and Qt's Unicode
 * strings, going through UTF-8 in both directions.
 */
#include "shell/qt/ShellText.h"

#include "platform/Sjis.h"

QString AppTitle()
{
    return QStringLiteral("カナリエ");
}

QString QtFromSjis(const std::string& sjis)
{
    return QString::fromUtf8(ToUtf8(sjis));
}

std::string SjisFromQt(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return ToSjis(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}
