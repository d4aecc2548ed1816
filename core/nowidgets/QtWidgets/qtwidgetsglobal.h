// Every Qt Widgets header includes this one first. core/ builds without
// widgets: a widget belongs in ui/.
#error "core/ must not include Qt Widgets headers; put the widget code in ui/"
