#include "windows/ProgramSettings.h"

#include "foundation/Globalneunit.h"
#include "foundation/IniDocument.h"
#include "foundation/Utilfunction.h"
#include "genealogy/VxBaza.h"
#include "platform/FileWrite.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QUuid>

#include <algorithm>
#include <cmath>

QString gPrintUserId;
ServiceAddresses gServiceAddresses;

namespace {

// In the four prefixes '#' stands for a blank, so that a trailing blank survives the file.
QString PrefixFromFile(const QString& stored)
{
    return QString(stored).replace(u'#', u' ');
}

QString PrefixToFile(const QString& prefix)
{
    return QString(prefix).replace(u' ', u'#');
}

// One file of settings, read or written through the same call per key, so the two
// directions cannot drift apart.
class SettingsExchange {
public:
    SettingsExchange(IniDocument& file, bool read) : m_file(file), m_read(read) {}

    void Text(const char* section, const char* key, QString& value, const QString& def)
    {
        if (!m_read) {
            m_file.SetValue(QLatin1String(section), QLatin1String(key), value);
            return;
        }
        const QString* stored = m_file.Value(QLatin1String(section), QLatin1String(key));
        value = stored ? *stored : def;
    }

    void Prefix(const char* section, const char* key, QString& value, const QString& def)
    {
        QString stored = PrefixToFile(value);
        Text(section, key, stored, PrefixToFile(def));
        value = PrefixFromFile(stored);
    }

    void Int(const char* section, const char* key, int& value, int def)
    {
        QString stored = QString::number(value);
        Text(section, key, stored, QString::number(def));
        value = TextToIntDef(stored, def);
    }

    // A number outside the bounds reads as the nearest bound.
    void BoundedInt(const char* section, const char* key, int& value, int def, int least, int most)
    {
        Int(section, key, value, def);
        value = std::clamp(value, least, most);
    }

    void Bool(const char* section, const char* key, bool& value, bool def)
    {
        int number = value ? 1 : 0;
        Int(section, key, number, def ? 1 : 0);
        value = number != 0;
    }

    // Written in the system's number format with up to two decimals (3 or 3,5); read with
    // either separator, as an absolute value, 3.0 when empty or unreadable.
    void Width(const char* section, const char* key, double& value)
    {
        const double rounded = std::round(value * 100.0) / 100.0;
        QString stored = QLocale::system().toString(rounded, 'g', 15);
        stored.remove(QLocale::system().groupSeparator());
        Text(section, key, stored, QString());
        value = TextToFloatDef(QString(stored).replace(u',', u'.'), 3.0, true);
    }

    void WriteOnly(const char* section, const char* key, const QString& value)
    {
        if (!m_read)
            m_file.SetValue(QLatin1String(section), QLatin1String(key), value);
    }

    bool Reading() const { return m_read; }

private:
    IniDocument& m_file;
    bool m_read;
};

// The keys in the order a new file lists them; reading takes the same keys.
void ExchangeKeys(SettingsExchange& x)
{
    QString dataFolder = gDataFolder;
    x.Text("Foldery", "DokumentyPathStart", dataFolder, gDefaultDataFolder);
    if (x.Reading())
        gDataFolder = dataFolder;
    x.WriteOnly("Ogolne", "Wersja", gVersionText);
    x.WriteOnly("Ogolne", "Exe", QCoreApplication::applicationFilePath());
    x.Bool("Ogolne", "SprawdzNowaWersja", gCheckNewVersion, true);
    x.Bool("Ogolne", "SkalujZdjecia", gScalePhotos, true);
    x.Bool("Ogolne", "WczytajMscZMiejsc", gReadPlacesFromList, false);
    x.BoundedInt("Ogolne", "MaksLiczbaStron", gBookPageLimit, kBookPageLimitDefault, kBookPageLimitMin,
                 kBookPageLimitMax);
    x.Text("Baza", "gPlikVX", gVXDataFile, gVXDataFile);
    x.Text("Ogolne", "Autor", gAuthor, gAuthor);
    x.Bool("Ogolne", "gPokazOknoStart", gShowStartWindow, true);
    x.Bool("Ogolne", "PictureTloShow", gPictureBackgroundShow, true);
    x.Int("Baza", "PictureTloColor", gPictureBackgroundColor, 0xDCF2F8);
    x.Int("Baza", "PictureTloTransparent", gPictureBackgroundTransparency, 50);
    x.Text("Domyslne", "FormatDatyGlobal", gDateFormatSetting, QStringLiteral("dd-MMM-yyyy"));
    x.Bool("Domyslne", "FormatDatyAddSuffixR", gDateAddSuffixR, true);
    x.Width("Domyslne", "DefaultPictureWidth", gPictureWidth);
    x.Prefix("Domyslne", "FormatPrefiksDataUrGlobal", gBirthPrefix, QStringLiteral("*"));
    x.Prefix("Domyslne", "FormatPrefiksDataZgGlobal", gDeathPrefix, QStringLiteral("+"));
    x.Prefix("Domyslne", "FormatPrefiksDataZwGlobal2", gMarriagePrefix, QStringLiteral("oo "));
    x.Prefix("Domyslne", "PrefiksMiejscePochowku", gBurialPrefix, QStringLiteral("mp. "));
    x.Text("Uslugi", "IdUzytkownika", gPrintUserId, QString());
    x.Text("Uslugi", "AdresWersji", gServiceAddresses.VersionCheck, QString());
    x.Text("Uslugi", "AdresAktualizacji", gServiceAddresses.UpdatePage, QString());
    x.Text("Uslugi", "AdresPomocy", gServiceAddresses.OnlineHelp, QString());
    x.Text("Uslugi", "AdresDruku", gServiceAddresses.PrintService, QString());
    x.Text("Uslugi", "AdresTlumaczenia", gServiceAddresses.Translation, QString());
}

} // namespace

bool ReadProgramSettingsFile(IniDocument& file)
{
    QFile in(gSettingsFile);
    if (!in.exists())
        return true;
    if (!in.open(QIODevice::ReadOnly))
        return false;
    file.ParseLines(QString::fromUtf8(in.readAll()).split(u'\n'));
    return true;
}

bool ProgramSettingsLoadSave(bool read)
{
    IniDocument file;
    const bool readable = ReadProgramSettingsFile(file);
    if (read) {
        SettingsExchange exchange(file, true);
        ExchangeKeys(exchange);
        if (gVXBaza)
            gVXBaza->SecondGivenNames = true;
        return readable;
    }
    // A file that exists but cannot be read is not replaced: its foreign keys would be lost.
    if (!readable)
        return false;
    SettingsExchange exchange(file, false);
    ExchangeKeys(exchange);
    return WriteFileWhole(gSettingsFile, file.ToText().toUtf8());
}

void EnsurePrintUserId()
{
    if (gPrintUserId.isEmpty())
        gPrintUserId = QUuid::createUuid().toString(QUuid::WithoutBraces);
}
