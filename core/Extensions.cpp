/*
 * Holds the wait's clock check and the rounded random pick.
 */
#include "core/Extensions.h"

#include <cstdlib>

#include "engine/time/Time.h"

bool Extensions::RealSecondsWait::stillWaiting() {
    double now = engine::Time::realPrecise();
    if (!started_) {
        started_ = true;
        start_ = now;
    }
    // A wait of 0 seconds already ends at its first poll.
    return now < start_ + static_cast<double>(time_);
}

int Extensions::RandomRoundedIntWithinRange(int rangeMin, int rangeMax, int multiple) {
    int r = engine::Random::shared().rangeI(rangeMin, rangeMax);
    if (multiple == 0) return 0;
    // Integer division drops the remainder: with multiple 5, both 17 and -17 give 15.
    return multiple * std::abs(r / multiple);
}
