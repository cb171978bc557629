/*
 * Checks how TprintScene handles its defaults, resetting, ownership of its items, index checks and
 * zoom. WatchedText raises a shared counter in its destructor, so a test can count how many items
 * the scene has freed. Each test builds its own scene, and items are added through AddItem, which
 * hands the unique_ptr to the scene.
 */
#include "TestSupport.h"

#include "model/TprintScene.h"
#include "model/TptGrid.h"
#include "model/TptText.h"

#include <gtest/gtest.h>

using namespace qvp;

namespace {

// Tells when the page frees it.
class WatchedText : public TptText
{
public:
    // The counter is held by reference, so it must outlive every WatchedText; each test declares
    // it before the scene.
    explicit WatchedText(int& freed) : m_freed(freed) {}
    // Each destruction adds exactly one, so the counter equals the number of freed items.
    ~WatchedText() override { ++m_freed; }

private:
    int& m_freed;
};

} // namespace

TEST(TprintSceneTest, StartsAsAnEmptyA4NewScheme)
{
    TprintScene scene(QStringLiteral("销售"), 210, 297);
    EXPECT_EQ(QStringLiteral("销售"), scene.Module());
    EXPECT_EQ(QStringLiteral("新建方案"), scene.SchemeName());
    EXPECT_EQ(210, scene.PageWidth());
    EXPECT_EQ(297, scene.PageHeight());
    EXPECT_EQ(0, scene.LeftMargin());
    EXPECT_EQ(1.0, scene.Scale());
    EXPECT_EQ(0, scene.ItemCount());
}

TEST(TprintSceneTest, ResetFreesEveryItemAndRestoresTheNewPage)
{
    int freed = 0;
    TprintScene scene(QStringLiteral("销售"), 210, 297);
    // AddItem returns a reference to the stored item, so this pointer stays usable only while the
    // scene still holds the item.
    TCustomTool* a = &scene.AddItem(std::make_unique<WatchedText>(freed));
    scene.AddItem(std::make_unique<WatchedText>(freed));
    scene.Selection().Add(*a);
    scene.SetSchemeName(QStringLiteral("发货单"));
    scene.SetPageWidth(100);
    scene.SetTopMargin(12);
    // Reset must free both items, so freed becomes 2. The width returns to 210 from the
    // constructor, not the 100 set above.
    scene.Reset();
    EXPECT_EQ(2, freed);
    EXPECT_EQ(0, scene.ItemCount());
    EXPECT_EQ(0, scene.Selection().Count());
    EXPECT_EQ(QStringLiteral("新建方案"), scene.SchemeName());
    EXPECT_EQ(210, scene.PageWidth());
    EXPECT_EQ(0, scene.TopMargin());
}

TEST(TprintSceneTest, DestroyingThePageFreesItsItems)
{
    int freed = 0;
    {
        TprintScene scene(QString(), 210, 297);
        // The scene is destroyed at the closing brace, and the count is checked after it.
        scene.AddItem(std::make_unique<WatchedText>(freed));
    }
    EXPECT_EQ(1, freed);
}

TEST(TprintSceneTest, DeleteItemLeavesSelectionAndItems)
{
    int freed = 0;
    TprintScene scene(QString(), 210, 297);
    TCustomTool* a = &scene.AddItem(std::make_unique<WatchedText>(freed));
    TCustomTool* b = &scene.AddItem(std::make_unique<WatchedText>(freed));
    scene.Selection().Add(*a);
    // After this call a is freed and is only compared, never dereferenced.
    scene.DeleteItem(a);
    EXPECT_EQ(1, freed);
    EXPECT_EQ(0, scene.Selection().Count());
    ASSERT_EQ(1, scene.ItemCount());
    EXPECT_EQ(b, &scene.Item(0));

    // an item of another page is not this page's to free
    TprintScene other(QString(), 210, 297);
    TCustomTool* foreign = &other.AddItem(std::make_unique<WatchedText>(freed));
    scene.DeleteItem(foreign);
    EXPECT_EQ(1, freed);
    EXPECT_EQ(1, scene.ItemCount());
    EXPECT_EQ(1, other.ItemCount());
}

TEST(TprintSceneTest, RaisesIndexOutOfRangeOutsideItsItems)
{
    TprintScene scene(QString(), 210, 297);
    scene.AddItem(std::make_unique<TptText>());
    // With one item, 0 is the only valid index, so -1 and 1 test both edges.
    for (const int index : {-1, 1}) {
        SCOPED_TRACE(index);
        try {
            scene.Item(index);
            ADD_FAILURE() << "no error";
        } catch (const IndexError& e) {
            EXPECT_EQ(QStringLiteral("下标越界!"), e.Message());
        }
    }
}

TEST(TprintSceneTest, SetScaleZoomsEveryItem)
{
    TprintScene scene(QString(), 210, 297);
    TCustomTool* text = &scene.AddItem(std::make_unique<TptText>());
    text->SetBounds(33, 40, 121, 30);
    TCustomTool* grid = &scene.AddItem(std::make_unique<TptGrid>());
    scene.SetScale(2.0);
    EXPECT_EQ(2.0, scene.Scale());
    EXPECT_EQ(2.0, text->Scale());
    EXPECT_EQ(2.0, grid->Scale());
    // The expected rect is not each value doubled (33 would give 66), so this checks TptText's own
    // scaled geometry.
    EXPECT_EQ(QRect(73, 87, 228, 46), text->BoundsRect());
}
