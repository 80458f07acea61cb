#include "foundation/GfTlo.h"

#include "foundation/Globalneunit.h"
#include "foundation/Miniaturyunit.h"
#include "foundation/ProjectSettingRow.h"

#include <QFile>

#include <vector>

namespace {

struct BackgroundRow {
    SettingRow<GF_Tlo> Row;   // its default is the new book's
    SettingDefault Own;       // the background's own default (the poster's)
};

const std::vector<BackgroundRow>& BackgroundRows()
{
    using namespace settingrows;
    using T = GF_Tlo;
    static const std::vector<BackgroundRow> rows = {
        {Colour<T>("ColorFrom", &T::ColorFrom, 16777215), 16777215},
        {Colour<T>("ColorTo", &T::ColorTo, 14741240), 14741240},
        {Choice<T>("GradientType", &T::GradientType, 9, 0, 9), 1},
        {Choice<T>("Type", &T::Type, 2, 0, 3), 2},
        {Choice<T>("Texture", &T::Texture, 0, 0, 23), 23},
        {Text<T>("TextureCustomFile", &T::TextureCustomFile, u""),
         ComputedText([] { return gProgramFolder + QStringLiteral("/IMG/Backgrounds/background_01.png"); })},
        {Choice<T>("Maska", &T::Maska, 100, 0, 100), 30},
        {Colour<T>("MaskaColor", &T::MaskaColor, 16777215), 16777215},
        {Colour<T>("ColorTla", &T::ColorTla, 16777215), 12575999},
    };
    return rows;
}

} // namespace

GF_Tlo::GF_Tlo()
{
    SetDefaults();
}

GF_Tlo::~GF_Tlo()
{
    // A destructor never throws: a prepared picture left behind is the lesser harm.
    try {
        RefreshImage(false);
    } catch (...) {
    }
}

void GF_Tlo::SetDefaults()
{
    for (const BackgroundRow& row : BackgroundRows()) {
        SettingRow<GF_Tlo> own = row.Row;
        own.Default = row.Own;
        ResetSetting(own, *this, true);
    }
    RefreshImage(false);
}

void GF_Tlo::SetBookDefaults()
{
    for (const BackgroundRow& row : BackgroundRows())
        ResetSetting(row.Row, *this, true);
}

void GF_Tlo::RefreshImage(bool newName)
{
    if (!m_preparedImage.isEmpty())
        QFile::remove(m_preparedImage);
    m_preparedImage.clear();
    if (newName)
        NewImageName();
}

void GF_Tlo::NewImageName()
{
    m_preparedImage = PreparedPicturesFolder() + MiniaturyUnit::UniqueTempName();
}

void ExchangeBackgroundSettings(GF_Tlo& background, PP_Settings& store, bool load)
{
    const QString section = QStringLiteral("GF_Background");
    for (const BackgroundRow& row : BackgroundRows())
        ExchangeSetting(store, load, section, row.Row, background);
}
