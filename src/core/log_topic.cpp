#include "core/log_topic.h"

namespace Brimvale::Log {
namespace {

/// The innermost topic of this thread.
thread_local const ScopedTopic* innermostTopic = nullptr;

}  // namespace

ScopedTopic::ScopedTopic(std::string_view topic) : _topic(topic), _outer(innermostTopic) { innermostTopic = this; }

ScopedTopic::~ScopedTopic() { innermostTopic = _outer; }

std::string_view Topic() { return innermostTopic ? innermostTopic->_topic : std::string_view(); }

}  // namespace Brimvale::Log
