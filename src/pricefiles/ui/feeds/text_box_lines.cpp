/*
 * Converts between the engine's byte strings and the Unicode text of a plain-text box, bringing
 * line ends to LF on the way in so that reading back can split on LF alone.
 */
#include "pricefiles/ui/feeds/text_box_lines.hpp"

#include "platform/code_page.hpp"

#include <QPlainTextEdit>
#include <QStringList>
#include <QTextCursor>

namespace qv {

namespace {

QString BoxText(std::string_view Text)
{
    QString text = platform::ToUnicode(Text);
    // The pairs go first; replacing single CRs first would turn one CR LF into two line ends.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

std::vector<std::string> TextBoxLines(const QPlainTextEdit& Box)
{
    QString text = Box.toPlainText();
    std::vector<std::string> lines;
    if (text.isEmpty()) return lines;
    // "a\nb\n" gives two lines, and a box holding only "\n" gives one empty line.
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    const QStringList parts = text.split(QLatin1Char('\n'));
    lines.reserve(static_cast<std::size_t>(parts.size()));
    for (const QString& line : parts)
        lines.push_back(platform::FromUnicode(line));
    return lines;
}

void SetTextBoxText(QPlainTextEdit& Box, std::string_view Text)
{
    Box.setPlainText(BoxText(Text));
}

void AppendToTextBox(QPlainTextEdit& Box, std::string_view Text)
{
    QString text = BoxText(Text);
    const QString shown = Box.toPlainText();
    // Text added after "abc" starts on a new line; after "abc\n" or in an empty box nothing is put
    // before it.
    if (!shown.isEmpty() && !shown.endsWith(QLatin1Char('\n'))) text.prepend(QLatin1Char('\n'));
    QTextCursor cursor(Box.document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
}

} // namespace qv
