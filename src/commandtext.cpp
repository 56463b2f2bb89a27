#include "commandtext.h"

QString numberArgument(double value)
{
    // QString::number is locale-independent by design; QLocale would follow the user's locale.
    return QString::number(value, 'g', 6);
}
