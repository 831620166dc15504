/*
 * Reads and writes the fields every stored object shares in two forms: a fixed-order binary record
 * (Load, Save) and XML attributes (XMLLoad, XMLSave). Both loaders set every field before they
 * call CreateAnimation. UpdateSize derives the object's size from its current picture times
 * mScale.
 */
#include "src/game/objects/StoredObject.h"

#include <cstdio>

#include "framework/files/XmlAttr.h"
#include "framework/graphics/MemoryImage.h"
#include "src/game/BinaryRecord.h"

namespace Fen {

// %g keeps six significant digits and drops trailing zeros, so 1.5 gives "1.5" and 1234567 gives
// "1.23457e+06".
std::string FormatG(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", value);
    return buf;
}

const Guid& StoredObject::TypeId() {
    static const Guid id = GuidFromString("A99204E4-4A59-47BB-A664-60E20FFDD62C");
    return id;
}

StoredObject::StoredObject(MultiTypeHolder* holder) : GameObjectDer<GameObject, StoredObject>(holder) {}

const Guid& StoredObject::GetTypeId() const { return TypeId(); }

// At least one character must come before ".png", and the match is case-sensitive: "x.png" gives
// "x", while ".png" and "x.PNG" come back unchanged.
std::string StoredObject::StripPng(const std::string& image) {
    if (image.size() >= 5 && image.compare(image.size() - 4, 4, ".png") == 0)
        return image.substr(0, image.size() - 4);
    return image;
}

void StoredObject::UpdateSize() {
    MemoryImage* image = CurrentImage();
    // With no current picture the size is 0 x 0.
    mWidth = image ? image->GetWidth() * mScale : 0.0f;
    mHeight = image ? image->GetHeight() * mScale : 0.0f;
}

bool StoredObject::Load(PFILE* file) {
    BinaryReader in(file);
    int32_t colour[4];
    uint8_t flipped = 0;
    std::string image;
    float x, y, parallax, z, scale;
    // Fields go into locals and reach the members only after the whole record has been read, so a
    // truncated record returns false and leaves the object as it was. The order must match what
    // Save writes.
    if (!in.ReadFloat(x) || !in.ReadFloat(y) || !in.ReadFloat(parallax) || !in.ReadFloat(z) ||
        !in.ReadString(image) || !in.ReadFloat(scale))
        return false;
    for (int32_t& c : colour)
        if (!in.ReadI32(c)) return false;
    if (!in.ReadByte(flipped)) return false;
    mX = x, mY = y, mParallax = parallax, mZOrder = z, mImage = image, mScale = scale;
    for (int i = 0; i < 4; ++i) mColour[i] = colour[i];
    mFlipped = flipped;
    CreateAnimation();
    return true;
}

bool StoredObject::Save(PFILE* file) {
    BinaryWriter out(file);
    out.WriteFloat(mX), out.WriteFloat(mY), out.WriteFloat(mParallax), out.WriteFloat(mZOrder);
    out.WriteString(mImage);
    out.WriteFloat(mScale);
    for (int c : mColour) out.WriteI32(c);
    out.WriteByte(mFlipped);
    return !out.Failed();
}

bool StoredObject::XMLLoad(const tinyxml2::XMLElement* e) {
    mX = GetXmlAttrF(e, "x", 0);
    mY = GetXmlAttrF(e, "y", 0);
    mParallax = GetXmlAttrF(e, "parallax", 1.0f);
    mZOrder = GetXmlAttrF(e, "z_order", 1.0f);
    mImage = StripPng(GetXmlAttr(e, "image", ""));
    mScale = GetXmlAttrF(e, "scale", 1.0f);
    // The default is opaque white. "80FF0000" gives alpha 128, red 255, green 0 and blue 0;
    // mColour[3] holds alpha.
    const uint32_t argb = uint32_t(GetXmlAttrX(e, "color", int(0xFFFFFFFFu)));
    mColour[3] = int(argb >> 24);
    mColour[0] = int((argb >> 16) & 0xFF);
    mColour[1] = int((argb >> 8) & 0xFF);
    mColour[2] = int(argb & 0xFF);
    // Only the exact text "1" flips; any other value, or no attribute, leaves the object
    // unflipped.
    mFlipped = GetXmlAttr(e, "is_flip", "0") == "1" ? 1 : 0;
    CreateAnimation();
    return true;
}

bool StoredObject::XMLSave(tinyxml2::XMLElement* e) {
    e->SetAttribute("x", FormatG(mX).c_str());
    e->SetAttribute("y", FormatG(mY).c_str());
    e->SetAttribute("parallax", FormatG(mParallax).c_str());
    e->SetAttribute("z_order", FormatG(mZOrder).c_str());
    e->SetAttribute("image", mImage.c_str());
    e->SetAttribute("scale", FormatG(mScale).c_str());
    char colour[16];
    // Each channel is masked to 0..255, so the eight hex digits are alpha, red, green, blue, the
    // order XMLLoad reads.
    std::snprintf(colour, sizeof colour, "%08X",
                  unsigned((mColour[3] & 0xFF) << 24 | (mColour[0] & 0xFF) << 16 |
                           (mColour[1] & 0xFF) << 8 | (mColour[2] & 0xFF)));
    e->SetAttribute("color", colour);
    e->SetAttribute("is_flip", mFlipped ? "1" : "0");
    return true;
}

} // namespace Fen
