#pragma once

#include <QString>

// Call these only inside a catch block: they name the exception being handled.

// Why the work stopped, in the language of the texts: "not enough memory" for an allocation
// failure, the page limit for a book that passed it, the exception's own text otherwise.
QString CurrentFailureReason();

// The message that making the book stopped, with the reason, and that no file was written.
QString BookStoppedMessage();
