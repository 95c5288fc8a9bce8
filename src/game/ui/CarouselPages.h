#pragma once

namespace game::carousel {

// Entries on one page of a paged list.
constexpr int ItemsPerPage = 6;

// Pages needed for `count` entries: (count - 1) / 6 + 1 with truncation towards zero, so an
// empty list still has one page.
constexpr int PageCount(int count, int perPage = ItemsPerPage) { return (count - 1) / perPage + 1; }

// The right scroll button shows while a page after `page` exists, the left one after page 1.
constexpr bool HasNextPage(int count, int page, int perPage = ItemsPerPage) {
    return (count - 1) / perPage >= page;
}
constexpr bool HasPreviousPage(int page) { return page > 1; }

}  // namespace game::carousel
