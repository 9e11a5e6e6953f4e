#pragma once
// The sending steps every host call of the game follows: reach the host activity afresh, invoke
// the method by name, and swallow any failure without a trace (nothing logged, retried or kept).

#include <string>
#include <string_view>

namespace lh::hostcall {

/// Sends the host method `method` with no arguments.
void Send(std::string_view method) noexcept;
/// Sends `method` with three strings, in this order.
void Send(std::string_view method, std::string a, std::string b, std::string c) noexcept;

}  // namespace lh::hostcall
