#include "foundation/Filetemplates.h"

#include "foundation/Cryptograph.h"
#include "foundation/LangManager.h"
#include "foundation/Rotate.h"
#include "foundation/TextFormat.h"
#include "foundation/Utilfunction.h"

#include <QDir>
#include <QSize>

GF_FileTemplates* gFileTemplates = nullptr;

const QByteArray& TemplatePassPhrase()
{
    static const QByteArray phrase(")!~+=;7(0)@:?59|]{}[6<>+;8!~(=");
    return phrase;
}

void SetTemplateFolder(const QString& folder)
{
    if (gFileTemplates)
        gFileTemplates->Folder = folder;
}

const GF_FileTemplate* GF_FileTemplates::Find(const QString& name) const
{
    for (const GF_FileTemplate& item : m_templates) {
        if (item.Name == name)
            return &item;
    }
    return nullptr;
}

QByteArray GF_FileTemplates::Load(const QString& name)
{
    // Names come from settings such as "Ornaments\ornament_3.shp": relative ones stay below
    // Folder and an absolute one is refused.
    const bool absolute = QDir::isAbsolutePath(QDir::cleanPath(QString(name).replace(u'\\', u'/')));
    const QString file = absolute || Folder.isEmpty() ? QString() : PathInsideFolder(Folder, name);
    if (file.isEmpty()) {
        LastError = FormatChecked(LangText("MSG_TEMPLATE_CANNOT_OPEN"), {name});
        return {};
    }
    QByteArray plain;
    QString error;
    if (!DecryptFileToStream(file, PassPhrase, &plain, &error)) {
        LastError = error;
        return {};
    }
    // the header only: the drawing decodes the picture at the size it is drawn
    QSize size;
    if (!CheckPictureData(plain, size, &error)) {
        LastError = FormatChecked(LangText("MSG_TEMPLATE_NOT_PICTURE"), {name});
        return {};
    }
    return plain;
}

const GF_FileTemplate* GF_FileTemplates::Get(const QString& name, bool load)
{
    if (const GF_FileTemplate* found = Find(name))
        return found;
    if (!load)
        return nullptr;
    try {
        m_templates.push_back(GF_FileTemplate{Load(name), name});
    } catch (const std::exception&) {
        return nullptr;
    }
    return &m_templates.back();
}
