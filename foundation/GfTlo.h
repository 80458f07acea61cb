#pragma once

#include <QString>

class PP_Settings;

// The page background of a book or poster. The nine stored members are the keys of
// section GF_Background; the prepared picture is a temporary file of the current drawing.
class GF_Tlo {
public:
    GF_Tlo();
    ~GF_Tlo();
    GF_Tlo(const GF_Tlo&) = delete;
    GF_Tlo& operator=(const GF_Tlo&) = delete;

    // The poster's background (and the one a new project starts with); deletes the prepared picture.
    void SetDefaults();
    // The background of a new book, member by member; the prepared picture is left alone.
    void SetBookDefaults();
    // Deletes the prepared picture's file when there is one and forgets its name; with newName
    // takes a fresh name in the temporary folder for the next preview.
    void RefreshImage(bool newName);
    void NewImageName();
    const QString& PreparedImage() const { return m_preparedImage; }

    int ColorFrom = 0;
    int ColorTo = 0;
    int GradientType = 0;
    int Type = 0;
    int Texture = 0;
    QString TextureCustomFile;
    int Maska = 0;
    int MaskaColor = 0;
    int ColorTla = 0;

private:
    QString m_preparedImage;
};

// Saves the nine background keys (section GF_Background) into the store, or loads them:
// a missing key or a value out of bounds keeps the member.
void ExchangeBackgroundSettings(GF_Tlo& background, PP_Settings& store, bool load);
