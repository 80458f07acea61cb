#pragma once

#include <QString>

#include <initializer_list>
#include <variant>

// One argument of a format text: a text or an integer.
using FormatArg = std::variant<QString, qint64>;

// Fills "%s", "%ls", "%d" and "%i" of a format text with the arguments in order, and "%%"
// with one "%". The format may come from outside (a translator's language file), so it is
// never handed to printf: an argument fills whatever conversion it meets (an integer
// written in decimal, a text as it is), a conversion with no argument left and any other
// "%" sequence stay as written, and arguments left over are dropped.
QString FormatChecked(const QString& format, std::initializer_list<FormatArg> args);

// Which noun form a count takes in Polish: one for 1, few for counts ending in 2 to 4
// (except 12 to 14), many for the rest (0, 5 to 21, 25, 112, ...).
enum class CountForm { One, Few, Many };
CountForm PolishCountForm(qint64 n);
