// The job event hub: one static event per gameplay fact that jobs and missions count.
#pragma once
#include <any>
#include <utility>

#include "engine/scene/StaticEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace BriskoTools {
class BriskoCar_Root;
}

class EventManager : public engine::Component {
public:
    // One untyped payload: a car (as CarHandle), a CarPair, a number or enum value, or nothing. Cars
    // travel as handles, so a listener that keeps one sees when the car is gone.
    using JobEvent = engine::StaticEvent<const std::any&>;
    using CarHandle = engine::Handle<BriskoTools::BriskoCar_Root>;

    struct CarPair {
        CarPair(CarHandle a, CarHandle b) : car_a(std::move(a)), car_b(std::move(b)) {}
        CarHandle car_a;
        CarHandle car_b;
    };

    static inline JobEvent ThumbsUpEvent{"ThumbsUpEvent"};
    static inline JobEvent WhistleEvent{"WhistleEvent"};
    static inline JobEvent TapCarFirstTimeEvent{"TapCarFirstTimeEvent"};
    static inline JobEvent TapCarEvent{"TapCarEvent"};
    static inline JobEvent StopCarFirstTimeEvent{"StopCarFirstTimeEvent"};
    static inline JobEvent StopCarEvent{"StopCarEvent"};
    static inline JobEvent ScoreIncreaseEvent{"ScoreIncreaseEvent"};
    static inline JobEvent CarCrashEvent{"CarCrashEvent"};
    static inline JobEvent BoxCollectEvent{"BoxCollectEvent"};
    static inline JobEvent CoinCollectEvent{"CoinCollectEvent"};
    static inline JobEvent NearMissEvent{"NearMissEvent"};
    static inline JobEvent EggCollectEvent{"EggCollectEvent"};
    static inline JobEvent FoodCollectEvent{"FoodCollectEvent"};
    static inline JobEvent ChangeOutfitEvent{"ChangeOutfitEvent"};
    static inline JobEvent GameCompleteEvent{"GameCompleteEvent"};
    static inline JobEvent TriggerTimeoutEvent{"TriggerTimeoutEvent"};
    static inline JobEvent SurvivedHazardEvent{"SurvivedHazardEvent"};
    static inline JobEvent TakePolaroidEvent{"TakePolaroidEvent"};
    static inline JobEvent ThrowableItemCollectEvent{"ThrowableItemCollectEvent"};
    static inline JobEvent ReindeerGiftCollectEvent{"ReindeerGiftCollectEvent"};

    // Raises with the payload only when the event has subscribers.
    static void Raise(const JobEvent& event, const std::any& data = {}) {
        if (event.hasListeners()) event.raise(data);
    }
};
