# The screen of the window micro-programs: 100 boxes, 100 circles, 20 lines of text.
extends Node2D

var font

# The game's font ($PEERS_FONT) at 24 pixels, as the other engines draw the text.
func _ready():
	var data = DynamicFontData.new()
	data.font_path = OS.get_environment("PEERS_FONT")
	font = DynamicFont.new()
	font.font_data = data
	font.size = 24

func _draw():
	for i in range(200):
		var c = Color((i % 3) / 2.0, (i % 5) / 4.0, (i % 7) / 6.0)
		var x = 20 + (i * 37) % 350
		var y = 20 + (i * 53) % 800
		var w = 24 + i % 5 * 8
		var h = 24 + i % 7 * 6
		if i % 2 == 1:
			draw_circle(Vector2(x, y), min(w, h) / 2.0, c)
		else:
			draw_rect(Rect2(x - w / 2.0, y - h / 2.0, w, h), c)
	for i in range(20):
		var line = "Start-up screen, line %d" % (i + 1)
		draw_string(font, Vector2(195 - font.get_string_size(line).x / 2, 30 + i * 40), line, Color(0.1, 0.1, 0.2))
