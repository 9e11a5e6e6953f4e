#pragma once
// The bot's strategies, one file each (Strategy_*.cpp); AutoplayBot::Make picks one by name.

#include <cstdint>
#include <memory>

namespace lh {

class AutoplayBot;

std::unique_ptr<AutoplayBot> MakePlainBot();
std::unique_ptr<AutoplayBot> MakeStrongBot(std::uint64_t seed);
std::unique_ptr<AutoplayBot> MakeGunlineBot();

}  // namespace lh
