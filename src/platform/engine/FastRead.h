#pragma once
// The engine's side of the dataset's fast read (platform/data/FastRead.h),
// which engine::install() puts in place.

#include "platform/data/FastRead.h"

namespace engine {

using data::Connection;

std::optional<size_t> readRowsFast(Connection& c, const QString& sql, const QVariantList& params,
                                   const data::FastReadTarget& into);

}  // namespace engine
