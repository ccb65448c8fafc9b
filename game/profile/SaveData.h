#pragma once
// One record of the profile file: a record kind and one or two values. Single-value records
// carry no second value (written as null).
#include <optional>
#include <string>
#include <utility>

namespace canopy {

struct SaveData {
    std::string dataType;
    std::string data1;
    std::optional<std::string> data2;

    SaveData() = default;
    SaveData(std::string _type, std::string _data) : dataType(std::move(_type)), data1(std::move(_data)) {}
    SaveData(std::string _type, std::string _data1, std::string _data2)
        : dataType(std::move(_type)), data1(std::move(_data1)), data2(std::move(_data2)) {}
};

}  // namespace canopy
