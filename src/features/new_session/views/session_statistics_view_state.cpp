#include "features/new_session/views/session_statistics_view_state.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {
const QString statisticsKey = u"statistics"_s;
}

QVariantMap SessionStatisticsViewState::routeArguments(const SessionStatisticsModel &statistics)
{
    return {{statisticsKey, QVariant::fromValue(statistics)}};
}

QString SessionStatisticsViewState::formatNumber(double number)
{
    if (!std::isfinite(number))
        return u"0"_s;
    const QString oneDecimal = QString::number(number, 'f', 1);
    return oneDecimal.endsWith(".0"_L1) ? QString::number(number, 'f', 0) : oneDecimal;
}

QString SessionStatisticsViewState::percentageModifier(double value)
{
    return QString::number(std::isfinite(value) ? std::ceil(value) : 0.0, 'f', 0) + u'%';
}

QString SessionStatisticsViewState::durationText(int seconds)
{
    const int minutes = seconds / 60;
    const int rest = ((seconds % 60) + 60) % 60;
    return QString::number(minutes).rightJustified(2, u'0') + u':' + QString::number(rest).rightJustified(2, u'0');
}

double SessionStatisticsViewState::fraction(int count, int total)
{
    if (total <= 0 || count <= 0)
        return 0.0;
    return std::min(1.0, double(count) / double(total));
}

void SessionStatisticsViewState::setArguments(const QVariantMap &arguments)
{
    m_arguments = arguments;
    m_model = arguments.value(statisticsKey).value<SessionStatisticsModel>();
    emit changed();
}
