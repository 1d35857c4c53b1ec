/*
 * Maps kind codes to sheets and shows the right one for a component.
 */
#include "SheetFamily.h"

#include "SheetContext.h"
#include "SheetInterpreter.h"
#include "engine/DesignEngine.h"

namespace corvanta {

// All listed codes share one immutable sheet; a code added before is pointed at the new one.
SheetFamily& SheetFamily::add(std::initializer_list<int16_t> datatypes, Sheet sheet) {
    auto shared = std::make_shared<const Sheet>(std::move(sheet));
    for (int16_t d : datatypes)
        m_sheets[d] = shared;
    return *this;
}

const Sheet* SheetFamily::find(int16_t datatype) const {
    auto it = m_sheets.find(datatype);
    return it == m_sheets.end() ? nullptr : it->second.get();
}

void SheetFamily::show(SheetContext& ctx, int16_t datatype, const std::string& key,
                       int16_t parentDatatype) const {
    // Looked up before the sheet, so a missing key fails even for a kind without one.
    Component& component = ctx.engine.components().Item(key);
    if (const Sheet* sheet = find(datatype))
        SheetInterpreter::show(ctx.grid, *sheet, SheetCall{component, datatype, parentDatatype});
}

} // namespace corvanta
