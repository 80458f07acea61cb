#include "renderer/BookFailure.h"

#include "foundation/Globalneunit.h"
#include "foundation/LangManager.h"
#include "foundation/TextFormat.h"
#include "renderer/BookRun.h"

#include <exception>
#include <new>

QString CurrentFailureReason()
{
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return LangText("KSIEGA_BRAK_PAMIECI");
    } catch (const PageLimitReached& limit) {
        return FormatChecked(LangText("KSIEGA_LIMIT_STRON"), {qint64(limit.Limit), gSettingsFile});
    } catch (const DocumentFailed& failed) {
        return failed.Reason;
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("?");
    }
}

QString BookStoppedMessage()
{
    return FormatChecked(LangText("KSIEGA_BLAD_RYSOWANIA"), {CurrentFailureReason()});
}
