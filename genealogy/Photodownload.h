#pragma once

#include <QString>

#include <functional>

// The once-per-run question whether photographs kept on internet servers may be downloaded.
// The windows fill gPhotoDownloadAsker with a modal dialog (question icon, the two buttons in
// the order given); tests fill it with a scripted answer. Without an asker nothing is downloaded.

struct PhotoDownloadQuestion {
    QString Title;
    QString Text;
    QString YesButton;   // answers kPhotoDownloadYes
    QString NoButton;    // answers kPhotoDownloadNo
};

constexpr int kPhotoDownloadYes = 100;
constexpr int kPhotoDownloadNo = 101;

// Shows the question and returns kPhotoDownloadYes, kPhotoDownloadNo or, when the dialog was
// closed without a button, any other value.
extern std::function<int(const PhotoDownloadQuestion&)> gPhotoDownloadAsker;

// The fixed Polish question: "Import zdjęć", the content text and the buttons "Tak" and "Nie".
PhotoDownloadQuestion PhotoDownloadQuestionText();

// Asks through gPhotoDownloadAsker: kPhotoDownloadYes, kPhotoDownloadNo, or 0 when there is no
// asker, the dialog was closed without an answer or the asker failed. Throws nothing.
int AskDownloadPhotos();

// Why the last photo download failed, in the current language; empty after one succeeded.
extern QString gPhotoDownloadError;
