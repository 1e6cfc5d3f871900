// Coins awarded but not yet in the wallet (a prize whose coins are still on the road): credited to the
// wallet when it first loads, so a game closed mid-rain loses none of them.
#pragma once

class UncollectedCoins {
  public:
    static constexpr const char* kKey = "player_uncollected_iap_coin_count";

    static int Get();
    // Neither flushes the store.
    static void Set(int newTotal);
    static void Increase(int increment);
};
