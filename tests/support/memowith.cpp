/*
 * Finds the page's first text object whose lines, joined with CR LF, equal the text exactly.
 */
#include "support/memowith.h"

#include "support/pageviews.h"

const TfrMemoView *memoWith(const TfrPage &page, const QString &text)
{
    for (const TfrMemoView *memo : memos(page)) {
        if (memo->memo.join(QStringLiteral("\r\n")) == text)
            return memo;
    }
    return nullptr;
}
