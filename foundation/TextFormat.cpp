/*
 * Fills format texts without printf and picks the Polish noun form for a count. FormatChecked
 * walks the format once and takes the next argument for each known conversion. ArgText writes a
 * text as it is and an integer in decimal.
 */
#include "foundation/TextFormat.h"

namespace {

QString ArgText(const FormatArg& arg)
{
    if (const auto* text = std::get_if<QString>(&arg))
        return *text;
    return QString::number(std::get<qint64>(arg));
}

} // namespace

CountForm PolishCountForm(qint64 n)
{
    if (n == 1)
        return CountForm::One;
    // Example: 22 has last 2 and lastTwo 22, so Few; 12 and 112 both have lastTwo 12, so Many. A
    // negative count keeps its sign under %, so every negative count gives Many.
    const qint64 lastTwo = n % 100;
    const qint64 last = n % 10;
    if (last >= 2 && last <= 4 && !(lastTwo >= 12 && lastTwo <= 14))
        return CountForm::Few;
    return CountForm::Many;
}

QString FormatChecked(const QString& format, std::initializer_list<FormatArg> args)
{
    QString out;
    out.reserve(format.size() + 32);
    auto next = args.begin();
    const qsizetype n = format.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = format[i];
        if (c != u'%' || i + 1 >= n) {
            out += c;
            continue;
        }
        if (format[i + 1] == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        // A "%l" at the very end stays at l, which is no known conversion, so it is copied as
        // written.
        if (format[j] == u'l' && j + 1 < n)
            ++j;
        const QChar conv = format[j];
        const bool known = conv == u's' || conv == u'd' || conv == u'i';
        // Example: "%d%% %x" with the argument 5 gives "5% %x", because %x is copied and takes no
        // argument.
        if (!known || next == args.end()) {
            out += format.mid(i, j - i + 1);
            i = j;
            continue;
        }
        out += ArgText(*next++);
        i = j;
    }
    return out;
}
