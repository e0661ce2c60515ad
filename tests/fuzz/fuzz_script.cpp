// libFuzzer target: any bytes as page script code, as an expression, or as a
// page template rendered against a fixed view-data script. The first byte
// chooses which. Errors of the script are fine; a crash, a hang or any other
// exception is not.
#include "ScriptEngine.h"
#include "ScriptError.h"
#include "clsParcePage.h"

#include <cstdint>

namespace
{

const QString companyScript = QStringLiteral("Class companys\r\nProperty Get cname\r\n\tcname = \"A <b>&amp;\"\r\n"
                                             "End Property\r\n\r\nProperty Get hvr\r\n\thvr = 95.\r\nEnd Property\r\n"
                                             "\r\nend class\r\nDim company\r\nSet company = New companys\r\n");

ScriptLimits smallLimits()
{
    ScriptLimits limits;
    limits.depth = 200;
    limits.steps = 20000;
    limits.textLength = 1 << 16;
    return limits;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));
    try {
        switch (data[0] % 3) {
        case 0: {
            ScriptEngine engine(smallLimits());
            engine.addCode(text);
            break;
        }
        case 1: {
            ScriptEngine engine(smallLimits());
            engine.addCode(companyScript);
            engine.eval(text).toText();
            break;
        }
        default: {
            clsParcePage pages(
                [&](const QString &key) {
                    if (key.compare(QLatin1String("COMPANY.TXT"), Qt::CaseInsensitive) == 0)
                        return companyScript;
                    if (key == QLatin1String("PAGE"))
                        return text;
                    throw ScriptError(QStringLiteral("No template has the key '%1'").arg(key));
                },
                smallLimits());
            pages.renderPage(QStringLiteral("PAGE"));
        }
        }
    } catch (const ScriptError &) {
    }
    return 0;
}
