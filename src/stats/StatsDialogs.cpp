// The dialogs of this layer are the frm* files next to this one.
