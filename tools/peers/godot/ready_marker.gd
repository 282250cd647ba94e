extends Node

func _process(delta):
	print("ready")
	get_tree().quit()
