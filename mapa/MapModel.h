#pragma once
// The map being edited: its name and its areas in drawing order, with the
// selected area. The window's list shows these areas; it keeps no copy of its own.
#include "mapa/Shapes.h"

#include <string>
#include <string_view>
#include <vector>

namespace mapa {

// Whether an attribute as written ("nohref", "NOHREF", nohref="nohref") is nohref.
bool IsNoHrefAttribute(std::string_view written);

struct TArea {
    // The shape string; see Raw and ShapeName.
    std::string Shape;
    std::string Href;   // link
    std::string Alt;    // description
    std::string Target; // target frame
    // Coordinates read from a file that do not parse: Shape holds the letter, a
    // comma and the coordinates exactly as read. Such an area is not drawn, hit
    // or moved, and is written back as it was read.
    bool Raw = false;
    // A shape keyword the editor has no tool for ("default"), as read; Shape then
    // holds the coordinates as read, and Raw is set.
    std::string ShapeName;
    // The attributes of the file's area tag the editor does not model (title,
    // id, nohref, ...), each as written, in file order; written back unchanged.
    std::vector<std::string> OtherAttributes;
    // A nohref among them: the area links nowhere, so an empty link is not
    // written as href="" (a link to the page itself).
    bool HasNoHref() const;

    // 'r', 'c', 'p', or 0 for an area of another shape.
    char Letter() const;
    // The coordinates as the list shows them and HTML carries them.
    std::string CoordText() const;
    // Small image of the list: 1 circle, 2 polygon, 0 otherwise.
    int ImageIndex() const;
    // Shape index of the area dialog: 0 rectangle, 1 circle, 2 otherwise.
    int DialogShapeIndex() const;
    // Drawn, hit and moved: its coordinates parse.
    bool Drawable() const;
};

class TMapModel {
public:
    // Text of the map-name box.
    std::string MapName = "mapa1";
    // The map tag's attributes other than its name (an id), as written in the
    // file it was read from.
    std::vector<std::string> MapAttributes;

    int Count() const { return int(areas_.size()); }
    const std::vector<TArea>& Areas() const { return areas_; }
    // The area at index, or nullptr outside the list.
    const TArea* Area(int index) const;

    // Appends an area (its shape normalised) and returns its index.
    int Add(TArea area);
    // Removes the area at index; false outside the list. The selection follows
    // the areas it pointed at, and is cleared when its own area goes.
    bool Delete(int index);
    bool DeleteSelected() { return Delete(selected_); }
    // Empties or replaces the list; the selection is cleared.
    void Clear();
    void Assign(std::vector<TArea> areas);

    // -1 when none.
    int SelectedArea() const { return selected_; }
    // An index outside the list selects nothing.
    void SetSelectedArea(int index);
    const TArea* Selected() const { return Area(selected_); }

    // The area drawn last under paint-box pixel (X, Y) at zoom z, or -1.
    int AreaAtPoint(int X, int Y, int zoom) const;

    // The area dialog's OK: the link, description and target are always taken;
    // the coordinates (shape index 0 rectangle, 1 circle, 2 polygon) only when
    // they make an area, else the old shape stays and false is returned.
    bool Edit(int index, int shapeIndex, std::string_view coordText, std::string_view href,
              std::string_view alt, std::string_view target);
    // Moves a drawable area by dx, dy picture pixels; false when nothing moved.
    bool Move(int index, int dx, int dy);

private:
    std::vector<TArea> areas_;
    int selected_ = -1;
};

} // namespace mapa
