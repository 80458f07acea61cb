#include "foundation/Cryptograph.h"

#include "foundation/LangManager.h"
#include "foundation/TextFormat.h"

#include <QCryptographicHash>
#include <QFile>

#include <qpdf/QPDFCryptoImpl.hh>
#include <qpdf/QPDFCryptoProvider.hh>

namespace {

const unsigned char* Bytes(const QByteArray& data)
{
    return reinterpret_cast<const unsigned char*>(data.constData());
}

} // namespace

QByteArray Md5Digest(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
}

QByteArray Rc4Process(const QByteArray& key, const QByteArray& data)
{
    if (key.isEmpty() || key.size() > 256)
        return {};
    auto crypto = QPDFCryptoProvider::getImpl();
    crypto->RC4_init(Bytes(key), static_cast<int>(key.size()));
    QByteArray out(data.size(), Qt::Uninitialized);
    if (!data.isEmpty())
        crypto->RC4_process(Bytes(data), static_cast<size_t>(data.size()), reinterpret_cast<unsigned char*>(out.data()));
    crypto->RC4_finalize();
    return out;
}

QByteArray CipherWithPassPhrase(const QByteArray& passPhrase, const QByteArray& data)
{
    return Rc4Process(Md5Digest(passPhrase), data);
}

bool DecryptFileToStream(const QString& path, const QByteArray& passPhrase, QByteArray* stream, QString* error)
{
    auto fail = [error](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    if (path.isEmpty() || passPhrase.isEmpty() || !stream)
        return fail(LangText("MSG_TEMPLATE_NOT_SET"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(FormatChecked(LangText("MSG_TEMPLATE_CANNOT_OPEN"), {path}));
    if (file.size() > kMaxCipherFileBytes)
        return fail(FormatChecked(LangText("MSG_TEMPLATE_TOO_LARGE"), {path}));
    const QByteArray cipher = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fail(FormatChecked(LangText("MSG_TEMPLATE_CANNOT_OPEN"), {path}));
    stream->append(CipherWithPassPhrase(passPhrase, cipher));
    return true;
}
