#include "genealogy/Photodownload.h"

std::function<int(const PhotoDownloadQuestion&)> gPhotoDownloadAsker;
QString gPhotoDownloadError;

PhotoDownloadQuestion PhotoDownloadQuestionText()
{
    return PhotoDownloadQuestion{
        QStringLiteral("Import zdjęć"),
        QStringLiteral("Pliki zdjęć znajdują się na serwerach internetowych.\n\nCzy chcesz je pobrać?"),
        QStringLiteral("Tak"),
        QStringLiteral("Nie"),
    };
}

int AskDownloadPhotos()
{
    if (!gPhotoDownloadAsker)
        return 0;
    try {
        const int answer = gPhotoDownloadAsker(PhotoDownloadQuestionText());
        return answer == kPhotoDownloadYes || answer == kPhotoDownloadNo ? answer : 0;
    } catch (...) {
        // A dialog that fails counts as one closed without an answer: ask again next time.
        return 0;
    }
}
