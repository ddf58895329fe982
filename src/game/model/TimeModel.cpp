/*
 * Works out what is left of a countdown from the server's clock on each call, so nothing has to
 * tick.
 */
#include "game/model/TimeModel.h"

#include "game/model/ServerTime.h"
#include "lib/backend/core/Helpers.h"

std::shared_ptr<TimeModel> TimeModel::CreateOrUpdate(int64_t timestamp, std::shared_ptr<TimeModel> model) {
    if (timestamp < 1) return nullptr;
    if (!model) return std::make_shared<TimeModel>(timestamp);
    model->Initialise(timestamp);
    return model;
}

DateTime TimeModel::ToDateTime() const {
    return Ombrel::Solvane::Helpers::EpochTimeToUTCTime(m_finishTime);
}

int64_t TimeModel::GetTimeRemaining() const {
    const int64_t now = Utils::GetServerTime().ToUnixSeconds();
    // For an end of 100, a clock at 97 gives 3.
    return m_finishTime > now ? m_finishTime - now : 0;
}
