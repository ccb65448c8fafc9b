/*
 * Gives each object a fresh id and the token its Refs watch.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<std::uint64_t> nextInstanceId{1};
}

Object::Object() : id_(nextInstanceId++), token_(std::make_shared<Object*>(this)) {}

Object::~Object() = default;

}  // namespace engine
