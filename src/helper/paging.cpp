/*
 * Turns a page number into the number of rows to skip: page 3 skips 2 * PAGE_SIZE.
 */
#include "helper/paging.h"

#include "model/archive.h"

Paging::PageAndOffset Paging::getPageAndOffset(int page, bool toFirstPage)
{
    const int effective = toFirstPage || page == 0 ? 1 : page;
    const int offset = effective >= 2 && !toFirstPage ? (effective - 1) * Archive::PAGE_SIZE : 0;
    return {effective, offset};
}
