#pragma once

#include <QString>

// Month names of dates in sentences, from the language text, in the form the word before
// them asks for. Polish needs five: "w maju 1900", "12 maja 1900", "przed majem 1900",
// "po maju 1900", "około maja 1900".
enum class MonthForm {
    In,     // the month with its own preposition: "w maju", "in May"
    Of,     // after a day, "od" and "do": "maja"
    Before, // after the before-word: "majem"
    After,  // after the after-word: "maju"
    About,  // after the about-word: "maja"
};

// The month (1..12) in that form; "" for another month or a missing text.
QString MonthWord(MonthForm form, int month);

// The day as the language writes it before a month name: "12" in Polish, "12." in German;
// the plain number when the language text has no form for it.
QString DayBeforeMonth(int day);
