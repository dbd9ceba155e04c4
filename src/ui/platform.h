#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// What the program asks of the system it runs on; the backend provides it.

// Today's local date as text in the user's short date format.
std::u16string SystemShortDate();

// Data built into the program under `name`, read in place; empty when there is none.
std::span<const std::byte> BuiltInResource(std::string_view name);
