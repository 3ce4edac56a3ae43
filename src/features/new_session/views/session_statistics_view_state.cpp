#include "features/new_session/views/session_statistics_view_state.h"

#include <cmath>

using namespace Qt::StringLiterals;

QVariantMap SessionStatisticsViewState::routeArguments(const SessionStatisticsModel &statistics)
{
    return statistics.toRouteArguments();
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

QString SessionStatisticsViewState::durationText(qint64 seconds)
{
    const qint64 minutes = seconds / 60;
    const qint64 rest = ((seconds % 60) + 60) % 60;
    return QString::number(minutes).rightJustified(2, u'0') + u':' + QString::number(rest).rightJustified(2, u'0');
}

double SessionStatisticsViewState::fraction(int count, int total)
{
    if (total <= 0 || count <= 0)
        return 0.0;
    return std::min(1.0, double(count) / double(total));
}

void SessionStatisticsViewState::setArguments(const QVariant &arguments)
{
    m_arguments = arguments;
    if (arguments.metaType() == QMetaType::fromType<SessionStatisticsModel>())
        m_model = arguments.value<SessionStatisticsModel>();
    else
        m_model = SessionStatisticsModel::fromVariantMap(arguments.toMap()).value_or(SessionStatisticsModel{});
    emit changed();
}
