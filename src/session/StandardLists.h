#pragma once
// The national standard lists a new database starts with, so that an owner or
// a member of staff can be registered at once: ethnic groups, education,
// political status, identity documents and relations to the owner. They are
// ordinary rows of their code tables, edited in 数据维护 like any other. The
// office's own lists (layouts, goods and equipment categories, ...) start
// empty.

namespace data { class Connection; }

namespace session {

// Fills the standard code tables of a new database (their codes 1, 2, ...
// in the standard's order).
void fillStandardLists(data::Connection& c);

}  // namespace session
